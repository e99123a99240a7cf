/*
 * Converts board points to screen positions and a touch back to a point, on a grid with steps of
 * 76 across and 70 up. For W = 720, column 4 has its stone at 364 and its touch centre at 361.
 */
#include "ChessBoardGeometry.h"

namespace CCHESS {

int StoneRealX(float W, int x) { return static_cast<int>(W / 2 - 300 + 76 * x); }
int StoneRealY(float H, int y) { return static_cast<int>(H / 2 - 320 + 70 * y); }
float PointCentreX(float W, int x) { return W / 2 - 303 + 76 * x; }
float PointCentreY(float H, int y) { return H / 2 - 318 + 70 * y; }

bool CheckTouchPositionStone(float W, float H, float touchX, float touchY, int& x, int& y) {
  for (int px = 0; px <= 8; ++px) {
    for (int py = 0; py <= 9; ++py) {
      float dx = PointCentreX(W, px) - touchX;
      float dy = PointCentreY(H, py) - touchY;
      // Neighbouring centres are at least 70 apart, twice the radius, so at most one point can
      // match and the search order does not matter.
      if (dx * dx + dy * dy < 35.0f * 35.0f) {
        x = px;
        y = py;
        return true;
      }
    }
  }
  return false;
}

}  // namespace CCHESS
