// The clock of a frame's cost: the processor time this thread spent, not the wall clock, so
// that a frame the system interrupted to run another job is not counted as the game's work.
// Speed against real time is still measured on the wall clock.
#pragma once

#include <chrono>
#include <ctime>

struct HorlogeCpu {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<HorlogeCpu>;
    static constexpr bool is_steady = true;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(static_cast<rep>(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};
