// The main function of the test programs: runs the cases the command line selects, as
// GoogleTest's own main does, and ends with its own exit code KRM_TEST_SKIP_CODE when cases
// were selected and every one of them skipped, so that CTest reports such a run (a suite whose
// cases all need PostgreSQL, without a cluster) as skipped rather than passed. A run where some
// cases passed and others skipped has passed; a run with a failure has failed.
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    const testing::UnitTest &unit = *testing::UnitTest::GetInstance();
    if (result == 0 && unit.test_to_run_count() > 0 && unit.skipped_test_count() == unit.test_to_run_count())
        return KRM_TEST_SKIP_CODE;
    return result;
}
