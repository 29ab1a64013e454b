; tient.s - allume 5 sur les LED, puis le garde en tournant sans fin.
PORTC   EQU $1004
        ORG 0
        LOADI 5
haut:   STORE PORTC
        B haut
