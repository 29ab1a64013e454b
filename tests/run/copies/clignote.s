; clignote.s - compte sur les LED sans jamais les tenir: le port C passe de 0 a 5 et revient.
PORTC   EQU $1004
        ORG 0
haut:   LOADI 0
        STORE PORTC
        ADDI 5
        STORE PORTC
        B haut
