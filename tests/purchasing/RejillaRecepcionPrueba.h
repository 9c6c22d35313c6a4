#pragma once
// The goods-receipt lines of receipt 1 with the prompts answered as typed text (the next
// answer of `respuestas`), lines written directly and a walk to a line of the grid.
#include "LineasRecepcionPrueba.h"

#include "genew/dialogos/Genemens.h"

class RejillaRecepcion : public LineasRecepcion
{
protected:
    void SetUp() override
    {
        LineasRecepcion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The prompts take the next answer as typed text.
        responder = [this](TfGENEMENS &f) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) {
                if (!r.isNull()) f.EditRespuesta->setText(r);
                return int(TfGENEMENS::mrOk);
            }
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
    }

    void Linea(int linea, const char *articulo, double cantidad, const QString &extra = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, "
                                "Importe, NumeroLote, NumeroFactura) VALUES (1, %1, '%2', 'Pieza', %3, 2, %4, 'L%1', %5)")
                     .arg(linea)
                     .arg(QString::fromLatin1(articulo))
                     .arg(cantidad)
                     .arg(cantidad * 2)
                     .arg(extra.isEmpty() ? QStringLiteral("NULL") : Literal(extra)));
    }

    bool IrALinea(int linea)
    {
        for (forma->Table2->First(); !forma->Table2->Eof(); forma->Table2->Next())
            if (forma->Table2->FieldByName(QStringLiteral("Linea"))->AsInteger() == linea) return true;
        return false;
    }
};
