; Plus de 300 millions d'instructions : trois compteurs imbriques de 256 tours, cinq fois,
; puis un branchement vers lui-meme.
ca      EQU $40
cb      EQU $41
cc      EQU $42
cd      EQU $43

debut:  LOAD ca
        ADDI 1
        STORE ca
        BNE debut
        LOAD cb
        ADDI 1
        STORE cb
        BNE debut
        LOAD cc
        ADDI 1
        STORE cc
        BNE debut
        LOAD cd
        ADDI 1
        STORE cd
        CMPI 5
        BNE debut
fin:    B fin
