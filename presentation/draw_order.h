#pragma once

namespace game {

// Truncates toward zero like a cast, but stays defined for values outside
// int (a unit that fell off the board).
int 截断取整(float v);

// The draw order of what stands at world height y: units lower on the screen
// draw in front (−100 × y, truncated). What a unit throws off or shoots
// (severed parts, projectiles) adds 100 to draw over the unit it leaves.
int 判断_绘制顺序(float y);

}  // namespace game
