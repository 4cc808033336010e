#pragma once
// The borderless, stay-on-top start-up window with the program's version.
#include <QLabel>
#include <QWidget>

namespace zembrix {

class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit TSplashScreen(QWidget* parent = nullptr);

    QLabel* LabelVersion = nullptr;
    QLabel* LabelTest = nullptr; // the dealer name of a dealer edition; empty otherwise
};

} // namespace zembrix
