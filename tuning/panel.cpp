#include "tuning/panel.h"

#include <algorithm>

namespace ravtune::tuning {

void ScrollRange::set(int lo, int hi, std::optional<int> position)
{
    min = lo;
    max = hi;
    setPosition(position.value_or(pos));
}

void ScrollRange::setPosition(int position)
{
    // A scroll bar keeps its thumb inside its range whatever it is told.
    pos = max >= min ? std::clamp(position, min, max) : min;
}

}  // namespace ravtune::tuning
