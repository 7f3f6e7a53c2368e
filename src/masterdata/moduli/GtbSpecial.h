#pragma once
// The specialties editor: the master-table editor on Specialita with the colour label lbColor
// (a double click chooses the colour among the custom colours) and an export that copies a
// picture of the list to the clipboard.
#include "masterdata/moduli/FinestraEditor.h"

namespace brelta {

class GtbSpecial : public FinestraEditor {
    Q_OBJECT
public:
    explicit GtbSpecial(QWidget* parent = nullptr);

    QLabel* lbColor() const { return lbColor_; }
    // Puts a picture of the grid, scrolled to its first data row and column, on the clipboard.
    static void CopySelectedPictureToClipboard(Griglia& griglia);

protected:
    void pulisciPropri() override;
    void mostraPropri(bool daElenco) override;
    void azionePropria() override;
    void esporta() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void impostaColore(qint32 colore);

    QLabel* lbColor_ = nullptr;
};

} // namespace brelta
