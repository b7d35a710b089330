#pragma once

#include "common/host/widgets.hpp"

namespace host {

struct ProgressBar : Widget {
    using Widget::Widget;

    void create() const { adopt(from("Components.ProgressBar", "ProgressBar")()); }
    void setPercent(int percent) const { object().attr("setValue")(percent); }
};

}  // namespace host
