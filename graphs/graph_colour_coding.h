// The colour coding the graph painters share: whether the selected treatment products act on a
// graph's quantity (IsTreatedGraph), the value range of a kind over the 3D grid with the axis
// orientation (GetGridRange), and the band limits of the 3D graph's colours (GetColorBands).
#pragma once

#include <cstdint>

// The IsTreatedGraph result of the graph being painted.
// Written by: graphs
extern std::int16_t TreatedGraph;
// The 3D graph's axis orientation: 1 the axis is drawn in grid order, 0 reversed.
// Written by: graphs
extern std::int16_t ReverseAxis1;
extern std::int16_t ReverseAxis2;

// 1 when product one or two acts on the quantity of kind (by its raw materials' treated
// quantities or its enabled limits), else 0. Sets AnyProductSelected by whether a product is
// selected.
std::int16_t IsTreatedGraph(std::int16_t kind);

// range[0], range[1]: the smallest and largest value of kind over the 7 x 7 grid of GridFamily
// (kinds 88 to 94 read their model-output grid; other kinds from 66 on read nothing and leave
// range as it was); cells whose value is not computed are left out of the range and of the
// orientation sums. The first call after a reset of OrientationDone sets the two flags so that
// the larger values lie toward the back corner. Lead solubility (49) is given x 1000 (ug/L).
void GetGridRange(double range[2], std::int16_t kind, std::int16_t withComparison,
                  std::int16_t* rowFlag, std::int16_t* columnFlag);

// The four band limits of kind and whether they ascend (1) or descend (0).
void GetColorBands(std::int16_t kind, std::int16_t* ascending, double limits[4]);
