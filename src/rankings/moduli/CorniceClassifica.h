#pragma once
// The frame the ranking viewers stand on: a modal form with the header of the active
// competition, the count label, strips of category (and specialty) buttons made from the
// competition's scores, the choice written to the shared selection and preselected by name,
// the athlete's note card from a popup, and the common keys with "&USCITA" on F2.
#include "foundations/Modulo.h"
#include "rankings/ElencoClassifiche.h"

#include <QList>
#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;

namespace brelta {

class Griglia;

// What the score correction of a grid cell is handed, besides the cell's own text.
struct CorrezioneCella {
    QString speCod;
    QString nome;
    QString tessera;
    QString societa;
    int xGriglia = 0;               // the dialog's left edge, twips from the grid's left
    int sopra = 0;                  // twips above the row when the screen has no room below
};

// The "Solo i primi 10" box the specialty viewers share through the settings: read as a whole
// number (blank 0), ticked when above 0; written "1" or "0".
bool LeggiTopTen();
void ScriviTopTen(bool spunta);

class CorniceClassifica : public Modulo {
    Q_OBJECT
public:
    CorniceClassifica(const QString& nome, const QString& titolo, qint32 larghezzaMinima, qint32 altezzaMinima,
                      QWidget* parent = nullptr, std::function<bool(QKeyEvent*)> tastiPropri = {});

    // The button of a strip: 0 the "all" button, 1.. one per category or specialty.
    QPushButton* pulsanteCategoria(int i) const { return cmdCateg_.value(i); }
    QPushButton* pulsanteSpecialita(int i) const { return cmdSpec_.value(i); }

protected:
    // The header labels in a row of their own.
    QWidget* creaIntestazione();
    // The ranking grid "FlxGrid1": column 0 fixed, each row's cells filled alike.
    Griglia* creaGriglia();
    // The form from top to bottom: the header, the rows above, the grid taking the height
    // left (its place kept while it is hidden), the rows below.
    void impila(std::initializer_list<QWidget*> sopra, QWidget* griglia, std::initializer_list<QWidget*> sotto = {});
    // The category strip's "all" button (more are made by caricaCategorie) in its own row.
    QWidget* creaStrisciaCategorie(const QString& tutte, int larghezzaTwips, int altezzaTwips);
    QWidget* creaStrisciaSpecialita(const QString& tutti, int larghezzaTwips, int altezzaTwips);
    // Header, programme: false ("Programma inesistente" shown when the programme is missing)
    // when the viewer can show nothing.
    bool caricaGara();
    // The strips from the competition's scores (at most 20 categories, 9 specialties), each
    // button larghezzaTwips wide; clicking calls scegliCategoria / scegliSpecialita.
    void caricaCategorie(int larghezzaTwips);
    void caricaSpecialita(int larghezzaTwips);
    // The category strip and a strip of the given specialties, each sharing its width equally
    // among its buttons, the "all" buttons hidden.
    void caricaStrisceEque(int larghezzaTwips, const QList<PulsanteStriscia>& specialita);
    virtual void scegliCategoria(int i) = 0;
    virtual void scegliSpecialita(int) {}

    // The load both specialty viewers share. Nothing is listed yet: the count is cleared, the
    // controls nascosti (print, export, the picture, the choice labels) hidden and the grid
    // given colonne columns. Then the header and the programme, the viewer's own strips and
    // columns (prepara), and the remembered category and specialty chosen again through
    // scegliCategoria / scegliSpecialita, by name: one with no button here chooses nothing.
    // Whether either was chosen (never when the database is closed or the programme missing).
    bool caricaVisoreSpecialita(std::initializer_list<QWidget*> nascosti, Griglia& griglia, int colonne,
                                const std::function<void()>& prepara);

    // The popup "&Scheda di <name>" at a point of the form, for that card; its item opens the
    // note card with the extra text.
    void apriMenuScheda(const QString& tessera, const QString& nome, const QPoint& dove, const QString& extra);
    // The card menu of a listing row (card in column 1, name in column 3), under the row's name.
    void apriMenuSchedaRiga(const Griglia& griglia, int riga);

    void resizeEvent(QResizeEvent* e) override;

    // A strip's buttons 1.. plain on the neutral colour, the chosen one bold on its colour.
    static void evidenziaScelta(const QList<QPushButton*>& pulsanti, int scelto, qint32 colore);
    // Opens the score correction on a grid cell, the cell's text red while it is open. True when
    // a correction was saved (the ranking rebuilt); otherwise the cell's colour comes back.
    bool correggiCella(Griglia& griglia, int riga, int colonna, const CorrezioneCella& valori);
    // The command row of the viewers that print one listing: 0 leaves, 1 opens the printer
    // settings, any other prints through stampa with the given controls disabled meanwhile,
    // so no choice changes what is being printed.
    void eseguiComando(int i, const QList<QWidget*>& bloccati, const std::function<void()>& stampa);
    // The specialty's picture "<specialty>Rv.gif" of the pictures folder in the label, which
    // shows only when the file holds a picture.
    static void mostraImmagineSpecialita(QLabel* immagine, const QString& specialita);
    // The label of the chosen category or specialty: "Courier New" 14.25 bold, centred.
    QLabel* etichettaScelta(QWidget* padre, const char* nome, const QString& testo, qint32 colore);

    QLabel* lbTot_ = nullptr;
    QWidget* pctSpec_ = nullptr;
    QWidget* pctSpecialita_ = nullptr;
    QList<QPushButton*> cmdCateg_;
    QList<QPushButton*> cmdSpec_;
    QList<PulsanteStriscia> categorie_;
    QList<PulsanteStriscia> specialita_;
    QMenu* Mp_popup_ = nullptr;
    QString suffisso_;
    qint32 larghezzaMinima_;
    qint32 altezzaMinima_;

private:
    void caricaStriscia(QWidget* striscia, QList<QPushButton*>& pulsanti, const QList<PulsanteStriscia>& voci,
                        const QString& nomeBase, int larghezzaTwips, bool categorie);
    QString tesseraMenu_;
    QString extraMenu_;
};

} // namespace brelta
