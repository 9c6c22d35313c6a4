#pragma once
// The purchasing forms on an active company with the purchasing and warehouse modules and the
// company's look-up tables created. Messages are answered by `respuestas` in order: "SI"/"NO"
// for questions, the typed text for prompts; without an answer a question takes "NO".
#include "ComprasPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "genew/modulo/Genemodu.h"

#include <QLineEdit>

class FormulariosCompras : public Compras
{
protected:
    void SetUp() override
    {
        Compras::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasFormularios();
        GuardarDatos();
        responder = [this](TfGENEMENS &f) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) {
                if (!r.isNull()) f.EditRespuesta->setText(r);
                return int(TfGENEMENS::mrOk);
            }
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        dialogos.clear();
    }

    // The company's look-up tables the forms read.
    void CrearTablasFormularios()
    {
        CrearTablas({QStringLiteral("PROVEEDR"), QStringLiteral("MONEDA"), QStringLiteral("FPAGO"), QStringLiteral("TRANSPRT"),
                     QStringLiteral("DIRRECEP"), QStringLiteral("PAIS"), QStringLiteral("ENTIDAD"), QStringLiteral("BANCO"),
                     QStringLiteral("HOMOPROV"), QStringLiteral("HOMOARTI"), QStringLiteral("PARACONT"),
                     QStringLiteral("CUENTA"), QStringLiteral("SERIE"), QStringLiteral("PEDIDOC"), QStringLiteral("LPEDIDOC"),
                     QStringLiteral("LDECA")});
    }

    // The warning of an order posted in a currency that no MONEDA row has.
    static QString AvisoMoneda(int codigo)
    {
        return QStringLiteral("¡No existe la moneda %1! Los importes se calculan con los %2 decimales de la moneda base.")
            .arg(codigo)
            .arg(DecimalesMonedaBase);
    }

    // The dialogs shown, without their kinds.
    QStringList Textos() const
    {
        QStringList t;
        for (const QString &d : dialogos) t << d.section(u'|', 1);
        return t;
    }

    QStringList respuestas;
};
