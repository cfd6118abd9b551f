[Version] 2.0
# MHz S RI R 50
[Number of Ports] 2
[Two-Port Data Order] 12_21
[Number of Frequencies] 2
[Number of Noise Frequencies] 1
[Reference] 50
75
[Network Data]
100 0.1 0.0 0.9 0.0
    0.9 0.0 0.2 0.0
200 0.1 0.1 0.8 0.1 0.8 0.1 0.2 0.1
[Noise Data]
100 0.5 0.3 20 0.2
[End]
