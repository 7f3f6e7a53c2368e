#pragma once
// The network addresses box CheckIP: this computer's name, its local address and its public one.
#include "foundations/Modulo.h"
#include "shell/IndirizziRete.h"

class QLabel;

namespace brelta {

class CheckIP : public Modulo {
    Q_OBJECT
public:
    // Fills the three values at once (the public address waits for the lookup page).
    explicit CheckIP(QWidget* parent = nullptr);

private:
    QLabel* lbHostName_;
    QLabel* lbIpLocale_;
    QLabel* lbIpPublic_;
};

} // namespace brelta
