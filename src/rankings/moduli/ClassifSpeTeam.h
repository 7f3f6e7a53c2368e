#pragma once
// The team specialty viewer "STAMPA CLASSIFICA DI SPECIALITA' PER TEAM": ClassificaSpe of the
// active competition by category and specialty, numbered in list order, with each member's
// card and score; the member's name while the left button is down on a score, the note card,
// the correction of a member's score, header sort, export, printer settings and the print.
#include "rankings/ElencoSpecialita.h"
#include "rankings/moduli/CorniceClassifica.h"

#include <array>

namespace brelta {

class Griglia;

class ClassifSpeTeam : public CorniceClassifica {
    Q_OBJECT
public:
    explicit ClassifSpeTeam(QWidget* parent = nullptr);
    static void Mostra(QWidget* proprietario);

    void MostraClassificaSpeTeam();
    void StampaClassificaSpeTeam();

protected:
    void Form_Load() override;
    void scegliCategoria(int i) override;
    void scegliSpecialita(int i) override;

private:
    void comando(int i);
    void mouseGiu(int pulsante, double x, double y);
    void mouseMosso();
    void correggi();

    Griglia* FlxGrid1_ = nullptr;
    QLabel* lbCateg_ = nullptr;
    QLabel* lbSpec_ = nullptr;
    QLabel* lbNome_ = nullptr;
    QLabel* imgSpec_ = nullptr;
    std::array<QPushButton*, 4> Command1_{};
    QPushButton* cmdExcel_ = nullptr;
    int coppie_ = 0;                // ProSquadraMax, at most MaxCoppieSquadra
    QString TesseraScheda_;
};

} // namespace brelta
