#pragma once
// What the two regional ranking viewers share on the frame: the command row (count label,
// "S&TAMPA", export, "&STAMPANTE", "&USCITA"), the category and specialty strips sharing their
// width equally, the chosen category and specialty labels with the specialty's picture, the
// grid with its header sort and note-card popup, and the opening: the programme's specialties
// by code, a programme the grids cannot hold refused with a message, the remembered category
// chosen again by name.
#include "rankings/ElencoRegionale.h"
#include "rankings/moduli/CorniceClassifica.h"

#include <array>

class QHBoxLayout;

namespace brelta {

class Griglia;

// Twips: the width the category and specialty strips share among their buttons.
inline constexpr int LarghezzaStrisceRegionali = 10950;

class VisoreRegionale : public CorniceClassifica {
    Q_OBJECT
protected:
    VisoreRegionale(const QString& nome, const QString& titolo, QWidget* parent);

    void Form_Load() override;
    void scegliCategoria(int i) override;
    void scegliSpecialita(int i) override;

    // The grid's layout for the current view (it clears the specialty choice), the listing of
    // the current choice, the print.
    virtual void impostaGriglia() = 0;
    virtual void mostra() = 0;
    virtual void stampa() = 0;
    // Set-up of the viewer's own controls while the opening runs.
    virtual void carica() {}
    // The specialty code of the export; "" for the general ranking.
    virtual QString codiceEsportazione() const;

    QStringList codici() const;
    // Clears the specialty choice: no bold button, "ATTREZZO", no picture.
    void azzeraSpecialita();
    // The grid's data rows as shown (separators left out).
    QList<QStringList> righeGriglia() const;
    // Shows the print and export buttons for a listing with or without rows.
    void mostraComandi(bool stampa, bool esporta);

    QHBoxLayout* rigaComandi_ = nullptr;   // the viewer's own check boxes go after lbTot
    Griglia* FlxGrid1_ = nullptr;
    QLabel* lbCateg_ = nullptr;
    QLabel* lbSpec_ = nullptr;
    QLabel* imgSpec_ = nullptr;
    std::array<QPushButton*, 4> Command1_{};
    QPushButton* cmdExcel_ = nullptr;
    RegoleRegionale regole_;
    bool caricamento_ = false;
    bool valido_ = false;
    QString testoStampa_;

private:
    void comando(int i);
    void mouseGiu(int pulsante, double x);
};

} // namespace brelta
