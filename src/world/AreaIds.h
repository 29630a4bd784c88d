#pragma once
// The area ids the plugins know: the game's zone query answers them for the
// town zones (type 1), and each is the game's hash of the zone's name, so a
// job configuration can name a town by text. 0 means none.
#include "platform/Types.h"

namespace areaIds {

inline constexpr Hash valentine = 0x1B6880B3;     // "Valentine"
inline constexpr Hash emeraldRanch = 0xE3CDCF62;  // "Emerald"
inline constexpr Hash rhodes = 0x79FF6291;        // "Rhodes"
inline constexpr Hash saintDenis = 0xD25EC74F;    // "StDenis"
inline constexpr Hash blackwater = 0x3EC4B1F5;    // "Blackwater"
inline constexpr Hash armadillo = 0xD39FE932;     // "Armadillo"
inline constexpr Hash tumbleweed = 0xA51AF855;    // "Tumbleweed"
inline constexpr Hash annesburg = 0x00704B67;     // "Annesburg"
inline constexpr Hash vanHorn = 0x7EBD16BD;       // "VanHorn"
inline constexpr Hash strawberry = 0x197DEE02;    // "Strawberry"

// Zones around towns that stand for the town they surround.
inline constexpr Hash heartlands = 0x07D4FF5F;  // "Heartlands", Valentine
inline constexpr Hash rioBravo = 0x8016C23F;    // "RioBravo", Tumbleweed
inline constexpr Hash bigValley = 0x3108C492;   // "BigValley", Strawberry
// Whose name is not known; it stands for Annesburg.
inline constexpr Hash annesburgOutskirts = 0x8BECCBA3;

}  // namespace areaIds
