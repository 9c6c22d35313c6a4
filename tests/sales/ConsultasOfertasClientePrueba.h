#pragma once
// The consultations of customer offers on the offer fixture: offers and lines dated 2026 (the
// consultations' date ranges are set to that year), the offer entry and the consultations
// registered for opening by class while a test runs, and the rows a consultation shows.
#include "OclioferPrueba.h"
#include "tests/support/CapturaPrueba.h"
#include "tests/support/ConsultaPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/Edit.h"
#include "sales/OCLIDOFE.h"
#include "sales/oclicofe.h"

#include <QApplication>

class ConsultasOfertasCliente : public FormularioOfertasCliente
{
protected:
    void SetUp() override
    {
        FormularioOfertasCliente::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RegistrarClaseFormulario<TfOCLIOFER>(QStringLiteral("TfOCLIOFER"));
        RegistrarClaseFormulario<TfOCLICOFE>(QStringLiteral("TfOCLICOFE"));
        abreviaturaBase = AbreviaturaMonedaBase;
        AbreviaturaMonedaBase = QStringLiteral("EUR");
    }
    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        for (const char *clase : {"TfOCLICOFE", "TfOCLIDOFE", "TfOCLIOFER", "TfGENEVDET"})
            for (QWidget *w : Formas(clase)) delete w;
        for (const char *clase : {"TfOCLIOFER", "TfOCLICOFE"}) RegistrarClaseFormulario(QString::fromLatin1(clase), {});
        AbreviaturaMonedaBase = abreviaturaBase;
        FormularioOfertasCliente::TearDown();
    }

    // The open forms of a class.
    static QList<QWidget *> Formas(const char *clase)
    {
        QList<QWidget *> formas;
        for (QWidget *w : QApplication::allWidgets())
            if (QLatin1String(w->metaObject()->className()) == QLatin1String(clase)) formas << w;
        return formas;
    }
    // The customers' names on their offers.
    void NombresEnLasOfertas()
    {
        Ejecutar(QStringLiteral("UPDATE OFERTA SET Nombre = 'Montajes O''Brien' WHERE CodigoCliente = 5"));
        Ejecutar(QStringLiteral("UPDATE OFERTA SET Nombre = 'Talleres Norte' WHERE CodigoCliente = 6"));
    }
    // Both date ranges of a consultation over 2026.
    static void Anio2026(TEdit *desde1, TEdit *hasta1, TEdit *desde2, TEdit *hasta2)
    {
        for (TEdit *e : {desde1, desde2}) e->setText(QStringLiteral("1/1/2026"));
        for (TEdit *e : {hasta1, hasta2}) e->setText(QStringLiteral("31/12/2026"));
    }
    // The shown rows of the consultation, in order, as the fields' texts joined by blanks.
    static QStringList FilasConsulta(TFormularioConsulta &f, const char *campos)
    {
        QStringList filas;
        TClientDataSet *d = f.ClientDataSet1;
        if (!d->Active()) return filas;
        const QStringList nombres = QString::fromLatin1(campos).split(u';');
        for (d->First(); !d->Eof(); d->Next()) {
            QStringList valores;
            for (const QString &n : nombres) valores << d->FieldByName(n)->AsString();
            filas << valores.join(u' ');
        }
        d->First();
        return filas;
    }

    QString abreviaturaBase;
};
