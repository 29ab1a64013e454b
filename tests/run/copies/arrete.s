; arrete.s - allume 5 sur les LED, puis s'arrete sur lui-meme.
PORTC   EQU $1004
        ORG 0
        LOADI 5
        STORE PORTC
fin:    B fin
