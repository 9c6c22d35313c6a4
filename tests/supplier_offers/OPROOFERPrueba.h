#pragma once
// The offer entry form on the offer data of DatosOfertas.
#include "../offers/OfertasPrueba.h"

#include "platform/ui/DBEdit.h"
#include "supplier_offers/OPROOFER.h"

#include <QPointer>

class FormularioOfertas : public DatosOfertas
{
protected:
    void TearDown() override
    {
        delete forma.data();
        DatosOfertas::TearDown();
    }

    TfOPROOFER &Abrir()
    {
        // The form opens without a word, as it does for a user.
        dialogos.clear();
        simples.clear();
        forma = new TfOPROOFER(QCoreApplication::instance());
        EXPECT_TRUE(dialogos.isEmpty() && simples.isEmpty()) << (dialogos + simples).join(u'\n').toStdString();
        dialogos.clear();
        return *forma;
    }

    using DatosOfertas::Linea;
    // Leaves the number edit with the text typed.
    void TeclearNumero(const QString &texto)
    {
        forma->EditNumeroOferta->setText(texto);
        forma->CampoClaveExit(forma->EditNumeroOferta);
    }
    QString Cabecera(TfOPROOFER &f, const char *campo) { return f.Table1->FieldByName(QString::fromLatin1(campo))->AsString(); }
    QString Linea(TfOPROOFER &f, const char *campo) { return f.Table2->FieldByName(QString::fromLatin1(campo))->AsString(); }
    // Makes the grid column of that field the current one.
    void Columna(TfOPROOFER &f, const char *campo);

    QPointer<TfOPROOFER> forma;
};
