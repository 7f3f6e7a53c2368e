#pragma once
// The screen of the returned registration workbooks ("IMPORTAZIONE MODULI ISCRIZIONI"): the
// clubs of the active competition with their receive state, whether each club's workbook is
// on disk, the receive marks, "&IMPORTA" over the marked clubs, and the panel of the column
// layouts ("IMPORTAZIONE DA EXCEL"). The rules are in RicezioneModuli and ParametriModulo.
#include "exchange/ParametriModulo.h"
#include "exchange/RicezioneModuli.h"
#include "exchange/moduli/PartiModuli.h"
#include "foundations/Modulo.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace brelta {

class Griglia;

class ModulIscrImp : public Modulo {
    Q_OBJECT
public:
    explicit ModulIscrImp(QWidget* parent = nullptr);

    // The folder view every lookup reads (tests); an empty function puts the disk back.
    static void impostaVistaCartella(VistaCartella vista);

    void CaricaElencoModuli();
    void AzzeraSelezione();
    void CambiaRicevi(int riga);
    void Importa();
    void ScegliGara();
    // The open-file dialog; the chosen path (also put in the file label), "" when cancelled.
    QString ScegliFileModulo();

    const RicezioneModuli& modelloDati() const { return ricezione_; }
    const ParametroImportazione& ParametroCorrente() const { return parametro_; }
    const QString& NomeParametro() const { return nomeParametro_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void MostraTestataGara();
    void ControllaFileRicevuti();
    void riempiGriglia();
    void sceltaSocieta();
    void ordina(int pulsante, double x);
    void doppioClic();
    void apriModulo(int riga);
    void segnaErrore(qint32 societa);
    FiltroRicezione filtro() const;

    // The layout panel.
    void costruisciPannello();
    void ElencaParametriModulo();
    void CaricaParametriModulo();
    void mostraPannello();
    void nascondiPannello();
    void confermaParametro();
    void eliminaParametro();
    void collocaPannello();
    // The list's columns as laid out (the club name's from the club box), and the same fitted
    // to the grid's width.
    QList<int> larghezzeElenco() const;
    void adattaColonne();

    RicezioneModuli ricezione_;
    ParametriModulo parametri_;
    ParametroImportazione parametro_;
    QString nomeParametro_;
    QList<RigaRicezione> righe_;

    QPushButton* cmdViewExt_ = nullptr;
    QLabel* lbFileExt_ = nullptr;
    PartiModuli parti_;   // the count, commands, competition, club boxes and views
    QPushButton* cmdPctPar_ = nullptr;
    QLabel* lbParam_ = nullptr;
    QLabel* lbFiles_ = nullptr;
    Griglia* griglia_ = nullptr;

    QFrame* pctParam_ = nullptr;
    QLabel* titoloPannello_ = nullptr;
    QComboBox* cbParam_ = nullptr;
    std::array<QLineEdit*, 10> txt_{};
    std::array<QPushButton*, 3> cmdParam_{};
    int casellaCorrente_ = 0;

    bool bloccaEventi_ = false;
    int colonnaOrdine_ = RicColSocieta;
    bool decrescente_ = false;
    qint32 codiceSocieta_ = 0;
    qint32 larghezzaMinima_ = 8880;
    qint32 altezzaMinima_ = 4800;
    bool pannelloCollocato_ = false;
    QList<int> larghezzeColonne_;   // the list's columns as laid out, twips
};

} // namespace brelta
