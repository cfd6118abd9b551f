! version 2
[Version] 2.0
# GHz S MA R 50
[Number of Ports] 1
[Number of Frequencies] 3
[Reference] 75
[Network Data]
1 0.5 10
2 0.4
20
3 0.3 30
[End]
