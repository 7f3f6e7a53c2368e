#pragma once
// The team score screen: the list of score rows of the active competition narrowed by one
// category, specialty, club and name, the name search at each keystroke, the score box with
// its questions and the save, the category and specialty buttons, the club filter, the
// options, the clock and the help bar; beside the list the team standings grid. Its state
// lives in StatoPunteggiTeam for the whole run; the form only shows it.
#include "foundations/Modulo.h"
#include "scoring/ModelloTeam.h"
#include "scoring/moduli/ControlliPunteggi.h"
#include "scoring/moduli/PulsantiSchermo.h"

namespace brelta {

class PannelloPenalita;

class PunteggiTeam : public Modulo, private ControlliPunteggi {
    Q_OBJECT

public:
    explicit PunteggiTeam(QWidget* parent = nullptr);
    ~PunteggiTeam() override;

    // The screen's state, kept for the run.
    static StatoPunteggiTeam& Stato();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // The screen's own controls beside the shared ones, then the events.
    void costruisciPulsanti(QBoxLayout* colonna);
    void costruisciStriscia(QBoxLayout* colonna);
    void collegaEventi();
    void caricaGriglia();
    void Attivazione() override;
    void contaAtleti() override;
    bool tastiSchermo(QKeyEvent* e);

    // List and entry
    void AggiornaElenco();
    void mostraElenco(const EsitoElenco& r);
    void mostraImmagine(const QString& file);
    void CambioNome();
    void mostraRiga(const RigaTrovata& riga);
    void AvviaRicerca(QChar tasto);
    void PulisciInserimento();
    void PulisciPunteggio();
    void ConfermaPunteggio();
    bool Salva(const RichiestaPunteggio& richiesta);
    void entraInCasella(int i, Qt::FocusReason motivo);
    void esceDaCasella(int i, QFocusEvent* e);

    // Buttons and filters
    void cmdCateg_Click(int i);
    void cmdCateg_Destro(int i);
    void cmdSpec_Click(int i);
    void mostraSocieta(const QStringList& voci);
    void cbSocieta_Click();
    void SelezionaSocieta(const QString& societa);
    void Uscita();
    void cmdHelp_Click();

    // Standings, strip and history (filled by their own code)
    void AggiornaGrigliaPunti();
    void MostraPunPar(const QString& tessera, const QString& nome);
    void RiapriDaStoria();

    StatoPunteggiTeam& s_;

    // Controls (their names are their object names)
    PulsantiSchermo pulsanti_;
    QPushButton* cmdPenalita_ = nullptr;
    QLabel* lbPenalita_ = nullptr;
    QLabel* lbClTeam_ = nullptr;

    // ---- Standings, penalties, strip, absence, list and history events, commands
    // (PunteggiTeamClassifica.cpp) ----
    void collegaEventiClassifica();
    QStringList codiciApparati() const;
    void clicClassifica();
    void eliminaRigaSquadra();
    void ordinaClassifica(int pulsante, double x);
    void apriPenalita();
    void clicStriscia(int i);
    void clicClos();
    void ImpostaAssenza(const QString& stato, bool haPunteggio);
    void doppioClicElenco();
    void mouseElenco(int pulsante, double x, double y);
    void AggiornaStoria(const QString& campo, int pulsante);
    void Iscrizioni();
    void RipristinaPunteggi();
    void SalvaCsv();
    void Classifica(int indice);
    void CambiaImmagine();
    void immagineBackup(const QString& file);
    PannelloPenalita* pctPenalita_ = nullptr;
    bool grigliaToccata_ = false;
};

} // namespace brelta
