; Compte 256 tours dans l'octet $40, puis s'arrete sur un branchement vers lui-meme.
compte  EQU $40

debut:  LOAD compte
        ADDI 1
        STORE compte
        BNE debut
fin:    B fin
