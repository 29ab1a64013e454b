; Attend que l'interrupteur du bit 0 du port B soit ferme, puis s'arrete sur un branchement
; vers lui-meme.
portb   EQU $1002

attente: LOAD portb
         CMPI 1
         BNE attente
fin:     B fin
