#include "jobs/BoardLocations.h"
#include "world/AreaIds.h"

// Positions and headings (degrees) as the game's floats hold them.
const std::array<BoardTableRow, 10> boardTable = {{
    {areaIds::valentine, -272.50262f, 805.1946f, 119.656456f, 10.0f, "mp005_p_mp_bountyboard01x"},
    {areaIds::blackwater, -767.01117f, -1261.6196f, 43.827213f, 181.10194f, "mp005_p_mp_bountyboard01x"},
    {areaIds::rhodes, 1353.7092f, -1303.89f, 77.140594f, -21.0f, "mp005_p_mp_bountyboard01x"},
    {areaIds::emeraldRanch, 1519.7449f, 441.25378f, 91.01755f, 270.0f, "mp005_p_mp_bountyboard01x"},
    {areaIds::strawberry, -1802.4009f, -358.80127f, 162.75975f, 140.0f, "mp005_p_mp_bountyboard02x"},
    {areaIds::saintDenis, 2514.2893f, -1319.9288f, 47.54775f, 0.0f, "mp005_p_mp_bountyboard02x"},
    {areaIds::vanHorn, 2980.24f, 571.223f, 44.613f, 80.0f, "mp005_p_mp_bountyboard01x"},
    {areaIds::annesburg, 2912.9805f, 1306.2397f, 43.509052f, 70.0f, "mp005_p_mp_bountyboard02x"},
    {areaIds::armadillo, -3623.3484f, -2599.4563f, -13.542512f, 205.0f, "mp005_p_mp_bountyboard01x"},
    {areaIds::tumbleweed, -5525.953f, -2926.8994f, -1.697575f, 115.0f, "mp005_p_mp_bountyboard01x"},
}};
