[Version] 2.0
# kHz Y DB R 50
[Number of Ports] 1
[Network Data]
1 -30 45
2 -28 50
[End]
