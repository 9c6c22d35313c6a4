#pragma once
// TImportesMonedaOriginal: the masks of a listing's amounts when they are valued in each
// offer's own currency. The kernel gives the items named as amounts the mask of amounts, whose
// decimals are those of the base currency; an offer in another currency keeps its own. Here
// the amounts of a row about to print take the decimals of its offer's currency, and each sum,
// which may add rows of several currencies, the most decimals among the rows printed so far in
// the run, so that it cuts none of them. The masks keep the listing's style: "#,###" followed,
// for a currency with decimals, by a point and one "#" per decimal. Each offer's currency is
// read once per run; an offer without currency counts as currency 1.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class TDataSet;
class TQRExpr;

class TImportesMonedaOriginal
{
public:
    // Campos: the names of the amount fields a detail row prints; Sumas: the sums of amounts.
    void Preparar(const QStringList &Campos, const QList<TQRExpr *> &Sumas);
    // A new run: the offers' currencies are read again and the sums start from no decimals.
    void Reiniciar();
    // Before a row of Datos, of the offer given, prints (0: a row without offer, left as it is).
    void Fila(TDataSet *Datos, int NumeroOferta);

    // The mask of amounts with that many decimals.
    static QString Mascara(int Decimales);

private:
    int DecimalesOferta(int NumeroOferta);

    QStringList m_campos;
    QList<QPointer<TQRExpr>> m_sumas;
    QHash<int, int> m_decimales;
    int m_maximo = -1;
};
