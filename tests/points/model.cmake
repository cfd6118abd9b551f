tarquil_add_test(test_points CORE
    SOURCES test_pointlist.cpp test_entrytext.cpp test_listedvalues.cpp
    LIBS tarquil_core)
