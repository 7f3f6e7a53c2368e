#pragma once
// The keyboard help Help (F1 on every form): the fixed list of ContenutoAiuto.
#include "foundations/Modulo.h"
#include "shell/InfoAiuto.h"

namespace brelta {

class Help : public Modulo {
    Q_OBJECT
public:
    explicit Help(QWidget* parent = nullptr);
};

// Opens the box modally.
void MostraAiuto(QWidget* proprietario);

} // namespace brelta
