// Where the Chinese chess board lies on the portrait screen: stone centres,
// point centres and the point under a touch. W and H are the window size in
// design units.
#pragma once

namespace CCHESS {

// A stone's centre, cut to whole units.
int StoneRealX(float W, int x);
int StoneRealY(float H, int y);
// A point's centre for touches and target markers, not cut.
float PointCentreX(float W, int x);
float PointCentreY(float H, int y);
// The first point, x outer 0..8 and y inner 0..9, whose centre lies less than
// 35 units from the touch; false when there is none.
bool CheckTouchPositionStone(float W, float H, float touchX, float touchY, int& x, int& y);

}  // namespace CCHESS
