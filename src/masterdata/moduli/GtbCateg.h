#pragma once
// The categories editor: the master-table editor on Categoria with the young/old choice
// cbYouOld, the colour label, "No Parallele", the group frame (members in FlxGridCat, chosen
// in cbCateg) and the ACROBAT exclusion boxes ckGara(1..8); the category and its group are
// stored in one transaction.
#include "masterdata/Categorie.h"
#include "masterdata/moduli/FinestraEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

namespace brelta {

class GtbCateg : public FinestraEditor {
    Q_OBJECT
public:
    explicit GtbCateg(QWidget* parent = nullptr);

    QComboBox* cbYouOld() const { return cbYouOld_; }
    QLabel* lbColor() const { return lbColor_; }
    QCheckBox* chkNoParal() const { return chkNoParal_; }
    QComboBox* cbCateg() const { return cbCateg_; }
    Griglia* flxGridCat() const { return grigliaGruppo_; }
    QCheckBox* ckGara(int i) const { return caselleGara_.value(i - 1); }
    const MembriGruppo& gruppo() const { return gruppo_; }

protected:
    void caricaPropri() override;
    void pulisciPropri() override;
    void mostraPropri(bool daElenco) override;
    void azionePropria() override;
    bool primaDiMemorizzare() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void mostraGruppo();
    void impostaColore(qint32 colore);
    void giovaneVecchioScelto(bool dallUtente);
    void esclusioneCliccata(QCheckBox* casella);
    void aggiornaEsclusioni();
    QStringList memorizzate() const;

    QComboBox* cbYouOld_ = nullptr;
    QLabel* lbColor_ = nullptr;
    QCheckBox* chkNoParal_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QList<QCheckBox*> caselleGara_;
    QStringList programmi_;           // codes of the boxes, in box order
    QStringList esclusioniLette_;     // the codes stored with the category on show
    Griglia* grigliaGruppo_ = nullptr;
    QComboBox* cbCateg_ = nullptr;
    QComboBox* cbCatCod_ = nullptr;
    MembriGruppo gruppo_;
};

} // namespace brelta
