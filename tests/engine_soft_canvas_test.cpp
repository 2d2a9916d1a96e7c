/*
 * Registers one test with an empty body, which passes by running.
 */
#include <gtest/gtest.h>
TEST(EngineSoftCanvas, Placeholder) {}
