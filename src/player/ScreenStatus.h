// Where each of the four screen zones stands (slide index, video position, elapsed time), as the
// PlayerController reports it: saved when an interruption begins and given back when it ends.
#pragma once

#include <array>

struct ScreenStatus
{
    static constexpr int zoneCount = 4;

    std::array<int, zoneCount> slideIndex {};
    std::array<int, zoneCount> videoPosition {};
    std::array<int, zoneCount> elapsedTime {};

    bool operator==(const ScreenStatus &other) const
    {
        return slideIndex == other.slideIndex && videoPosition == other.videoPosition
            && elapsedTime == other.elapsedTime;
    }
};
