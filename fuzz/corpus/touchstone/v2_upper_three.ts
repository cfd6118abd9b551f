[Version] 2.0
# Hz S RI R 50
[Number of Ports] 3
[Matrix Format] Upper
[Network Data]
1 0.1 0 0.2 0 0.3 0
0.4 0 0.5 0
0.6 0
[End]
