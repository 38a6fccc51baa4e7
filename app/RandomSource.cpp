/*
 * Hands every caller the same generator, built at first use.
 */
#include "app/RandomSource.h"

RandomSource& CommonRandom() {
    static RandomSource generator;
    return generator;
}
