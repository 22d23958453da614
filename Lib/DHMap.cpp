// Lib/DHMap.cpp
//
// The capacity table of the double-hashing containers (DHMap, DHSet, DHMultiset):
// for index k from 1 the largest prime below 2^(k+2), so that every probe step
// reaches every slot, and the occupancy threshold, the integer part of 70 % of
// the capacity, at which a container grows.

#include "Lib/DHMap.hpp"

namespace Lib {

const int DHMapTableCapacities[] = {
  0, 7, 13, 31, 61, 127, 251, 509, 1021, 2039, 4093, 8191, 16381, 32749, 65521,
  131071, 262139, 524287, 1048573, 2097143, 4194301, 8388593, 16777213, 33554393,
  67108859, 134217689, 268435399, 536870909, 1073741789, 2147483647
};

const int DHMapTableNextExpansions[] = {
  0, 4, 9, 21, 42, 88, 175, 356, 714, 1427, 2865, 5733, 11466, 22924, 45864,
  91749, 183497, 367000, 734001, 1468000, 2936010, 5872015, 11744049, 23488075,
  46976201, 93952382, 187904779, 375809636, 751619252, 1503238552
};

static_assert(sizeof(DHMapTableCapacities) / sizeof(int) == DHMapMaxCapacityIndex + 1,
              "one capacity per index");
static_assert(sizeof(DHMapTableNextExpansions) / sizeof(int) == DHMapMaxCapacityIndex + 1,
              "one threshold per index");

} // namespace Lib
