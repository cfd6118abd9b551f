tarquil_add_test(test_conditionpanel GUI
    SOURCES test_conditionpanel.cpp)
