// The play command the engine hands to the player page (playlistCommand, commandPlayeur) and
// reports as playpause: bit 0 lets the slides run, bit 1 the video; 0 holds both on screen.
#pragma once

namespace PlaylistCommand {
enum Bits : int {
    Hold = 0,
    SlidesPlay = 1 << 0,
    VideoPlays = 1 << 1,
    PlayAll = SlidesPlay | VideoPlays,
};
} // namespace PlaylistCommand
