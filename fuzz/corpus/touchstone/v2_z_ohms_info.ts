[Version] 2.1
[Begin Information]
[Manufacturer] x
[End Information]
# Hz Z RI R 50
[Number of Ports] 2
[Two-Port Data Order] 21_12
[Matrix Format] Lower
[Network Data]
1e3 150 0 150 0 150 0
2e3 100 -10 100 -10 100 -10
[End]
