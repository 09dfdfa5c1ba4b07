#pragma once

#include <QWidget>

namespace veltary {

// A borderless window of a fixed client size, centred on the screen whenever it is shown.
// Disabled, it keeps its colours.
class Form : public QWidget {
public:
    Form(int clientWidth, int clientHeight, const QString& windowText);

    void setVisible(bool visible) override;
};

}  // namespace veltary
