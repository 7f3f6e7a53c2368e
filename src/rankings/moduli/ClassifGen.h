#pragma once
// The general ranking viewer "STAMPA CLASSIFICA GENERALE": ClassificaGen (ClassificaGenTeam
// in team programmes) of the active competition by category or for all categories, with
// places, separators and marks; header sort, note card, tooltip and score correction on the
// score cells of individual programmes, export, printer settings and the prints.
#include "rankings/moduli/CorniceClassifica.h"

#include <array>

namespace brelta {

class Griglia;

class ClassifGen : public CorniceClassifica {
    Q_OBJECT
public:
    explicit ClassifGen(QWidget* parent = nullptr);
    static void Mostra(QWidget* proprietario);

    void MostraClassificaGen();
    void StampaClassificaGen();
    void StampaClassificaGenTeam();
    // Fills zClassificaGen for the chosen category or every category; the blocks written.
    QList<BloccoStampa> PreparaStampaTutte(bool* riuscita);

protected:
    void Form_Load() override;
    void scegliCategoria(int i) override;

private:
    void comando(int i);
    void mouseGiu(int pulsante, double x, double y);
    void mouseMosso(double x, double y);
    void correggi();
    QList<BloccoStampa> blocchiStampa();
    void ricaricaTutte();
    // Every category button, "TUTTE" included, plain on the neutral colour.
    void deselezionaCategorie();
    // The columns fitted to the grid's width (the club and name columns give way).
    void adattaColonne();

    Griglia* FlxGrid1_ = nullptr;
    QLabel* lbCateg_ = nullptr;
    std::array<QPushButton*, 4> Command1_{};
    QPushButton* cmdExcel_ = nullptr;
    RegoleElencoGen regole_;
    bool squadre_ = false;
    QString testoStampa_;
    QList<int> larghezzePiene_;     // the columns' widths as laid out, twips
    QList<int> colonneElastiche_;
};

} // namespace brelta
