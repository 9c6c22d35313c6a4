#pragma once
// An entry form's fixture with production's tables in the company database and the kernel's
// list and record searches answered by the test: the list shows nothing on screen, records
// what it was given and gives back the rows `filasLista` names (by position in the data it
// got); each search records its table and filter and gives back the next of `busquedas`
// (abandoned when none is left).
#include "genew/datos/KRMTable.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/rutinas/GenerutiTextos.h"

#include <QList>
#include <QStringList>

template <class Base>
class ConProduccion : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure()) return;
        for (const char *t : {"ORDENF", "UDADCOM", "UDADEXT", "ORDEN", "CORDEN", "OORDEN", "OPERCION", "COMPONEN", "LPEDIDOC",
                              "ARTICULO", "PROVARTI", "PROVARTR", "PROVOPE", "PROVOPER"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(this->nucleo->AperturaTablaOK(&tabla)) << t;
        }
        DialogosNucleo().mantenimientoLista = [this](TfGENEINIC &, const QString &parametros, const QString &datos) {
            listas << parametros;
            datosListas << datos;
            const QStringList filas = generuti::LeerLineas(datos);
            QStringList elegidas;
            for (int i : filasLista)
                if (i < filas.size()) elegidas << filas[i];
            return elegidas.join(QStringLiteral("\r\n"));
        };
        const auto siguiente = [this] {
            return busquedas.isEmpty() ? Variant::null() : busquedas.takeFirst();
        };
        DialogosNucleo().buscarRegistro = [this, siguiente](const QString &tabla, int, const QString &) {
            buscadas << tabla;
            return siguiente();
        };
        DialogosNucleo().buscarRegistroConFiltro = [this, siguiente](const QString &tabla, int, const QString &filtro,
                                                                     const QString &) {
            buscadas << tabla + u'|' + filtro;
            return siguiente();
        };
    }

    void TearDown() override
    {
        DialogosNucleo().mantenimientoLista = nullptr;
        DialogosNucleo().buscarRegistro = nullptr;
        DialogosNucleo().buscarRegistroConFiltro = nullptr;
        Base::TearDown();
    }

    // A search's answer: the chosen record's key values.
    static Variant Claves(const QStringList &valores)
    {
        QList<Variant> v;
        for (const QString &s : valores) v << Variant(s);
        return Variant::fromArray(v);
    }

    // The value of the parameter line "Nombre=" of the last list shown.
    QString ParametroLista(const QString &nombre) const
    {
        for (const QString &l : listas.value(listas.size() - 1).split(QStringLiteral("\r\n")))
            if (l.startsWith(nombre + u'=')) return l.mid(nombre.size() + 1);
        return QString();
    }
    // The rows of the last list shown.
    QStringList FilasLista() const { return generuti::LeerLineas(datosListas.value(datosListas.size() - 1)); }

    QList<int> filasLista{0};
    QStringList listas, datosListas, buscadas;
    QList<Variant> busquedas;
};
