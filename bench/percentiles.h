// p50, p99 and the largest of a set of timings, for the benchmarks' tables.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

struct Percentiles {
    size_t n = 0;
    double p50 = 0, p99 = 0, max = 0;
};

inline Percentiles percentiles(std::vector<double> v)
{
    Percentiles p;
    p.n = v.size();
    if (v.empty())
        return p;
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size())))]; };
    p.p50 = at(0.50);
    p.p99 = at(0.99);
    p.max = v.back();
    return p;
}
