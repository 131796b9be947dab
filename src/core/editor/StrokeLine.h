#pragma once

#include <QPoint>
#include <vector>

namespace tgx {

// The pixels of the straight line from `from` to `to`, one per step along the longer axis, without
// `from` itself (it was painted by the step before) and ending at `to`. Empty when both are the
// same pixel. A stroke painted through these points leaves no gap however fast the pointer moves.
std::vector<QPoint> StrokeLine(QPoint from, QPoint to);

} // namespace tgx
