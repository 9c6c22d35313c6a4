/*
 * A case writes its rows, opens the form with Abrir, picks kinds and dates with Seleccion and
 * calls Generar, which runs the form's own data step into two temporary tables and returns their
 * rows as texts joined with bars. The base data is written by the first case and kept with
 * GuardarDatos; cases that find a copy skip that work. The form is one raw pointer owned by the
 * fixture, so Abrir must come before the two calls that use it, and TearDown deletes it.
 */
#pragma once
// The payslip listing over the payroll tables: the print formats shipped with a company, the
// March 2024 parameters and rates, the contract kinds, and the means to write operators,
// payslips and lines, open the listing and read what a run builds.
#include "CalculoNominaPrueba.h"

#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "personnel/Nomilnom.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/ListBox.h"

#include <QCoreApplication>
#include <QLineEdit>

class ListadoNominas : public CalculoNomina
{
protected:
    void SetUp() override
    {
        CalculoNomina::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The tables, the shipped formats, the parameters, the rates and the contract kinds are
        // kept for the suite's later cases: a copy has them all, and the payroll module read
        // them when it opened on it.
        if (DatosCopiados()) {
            dialogos.clear();
            return;
        }
        // Each table object lives for one turn of the loop, so what stays is what the opening did
        // in the database. A failed opening leaves SetUp before GuardarDatos, and incomplete base
        // data is not kept for later cases.
        for (const char *t : {"IMPRESO", "CATEGORI", "SECCION", "ENTIDAD", "LBONIFIC", "CTRLIMPR"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        CrearImpresosPorDefecto(*nucleo);
        Parametros();
        Bases(Fila({{"CCEmpresa", "23.6"}, {"CCEmpresaExceptoIT", "22.5"}, {"DesempleoEmpresa", "5.5"},
                    {"DesempleoOperario", "1.55"}, {"FPEmpresa", "0.6"}, {"FPOperario", "0.1"}, {"FogasaEmpresa", "0.2"},
                    {"CCEmpresaAprendizaje", "51.25"}, {"DesempEmpresaAprendizaje", "12.5"},
                    {"DesempOperarioAprendizaje", "2.5"}}));
        Insertar(QStringLiteral("CONTRATO"), {{QStringLiteral("Codigo"), QStringLiteral("100")},
                                              {QStringLiteral("TipoContrato"), QStringLiteral("'Indefinido'")}});
        Insertar(QStringLiteral("CONTRATO"), {{QStringLiteral("Codigo"), QStringLiteral("421")},
                                              {QStringLiteral("TipoContrato"), QStringLiteral("'Aprendizaje'")}});
        // The module was opened before these rows were written, so it has to read them again.
        Releer(*MDNominas);
        // Saved once everything above is in place: rows written after this point would be missing
        // from the copies that later cases start from.
        GuardarDatos();
        dialogos.clear();
    }

    void TearDown() override
    {
        // The form goes before the parent takes the company down.
        delete forma;
        forma = nullptr;
        // These two are globals, not members, so a cancellation or preselection made by one case
        // would otherwise reach the next.
        ListadoCancelado = false;
        PreseleccionListadoNominas = TPreseleccionListadoNominas{};
        CalculoNomina::TearDown();
    }

    // An operator with more PERSONAL columns.
    void Persona(int codigo, const QString &nombre, const Columnas &mas = {})
    {
        // Here the extra columns are simply appended, not merged, so they must not name
        // CodigoOperario or Nombre again: the INSERT would hold the column twice.
        Insertar(QStringLiteral("PERSONAL"), Columnas{{QStringLiteral("CodigoOperario"), QString::number(codigo)},
                                                      {QStringLiteral("Nombre"), nominas::Literal(nombre)}}
                                                 + mas);
    }

    // A stored payslip of an operator, group 1, permanent contract, contributing accidents.
    void Nomina(int operario, int ano, int mes, const QString &tipo, const Columnas &mas = {})
    {
        // The values are pieces of SQL, not plain data: numbers go as digits, while texts and
        // dates must come already quoted, as Literal and F return them.
        Columnas c{{QStringLiteral("CodigoOperario"), QString::number(operario)},
                   {QStringLiteral("Ano"), QString::number(ano)},
                   {QStringLiteral("Mes"), QString::number(mes)},
                   {QStringLiteral("TipoNomina"), nominas::Literal(tipo)},
                   {QStringLiteral("GrupoCotizacion"), QStringLiteral("1")},
                   {QStringLiteral("CodigoContrato"), QStringLiteral("100")},
                   {QStringLiteral("FechaInicioContrato"), F(2020, 1, 1)},
                   {QStringLiteral("PorcentajeATEP"), QStringLiteral("1.5")}};
        // Merged rather than appended, so a case can change a default: passing CodigoContrato as
        // 421 replaces the 100 above instead of naming the column twice.
        Insertar(QStringLiteral("NOMINA"), Unidas(c, mas));
    }

    // The columns with those of `mas` replacing or added.
    static Columnas Unidas(Columnas c, const Columnas &mas)
    {
        // Existing columns keep their place and take the new value; others go to the end. As `c`
        // grows during the loop, a name given twice in `mas` ends with its last value.
        for (const auto &m : mas) {
            bool cambiada = false;
            for (auto &e : c)
                if (e.first == m.first) e.second = m.second, cambiada = true;
            if (!cambiada) c.append(m);
        }
        return c;
    }

    // The amount is given as text and goes into the SQL digit by digit, without passing through a
    // double. The concept is 1 unless `mas` replaces it.
    void Linea(int operario, int ano, int mes, const QString &tipo, int linea, const QString &descripcion, const char *importe,
               const Columnas &mas = {})
    {
        Insertar(QStringLiteral("LNOMINA"), Unidas(Columnas{{QStringLiteral("CodigoOperario"), QString::number(operario)},
                                                     {QStringLiteral("Ano"), QString::number(ano)},
                                                     {QStringLiteral("Mes"), QString::number(mes)},
                                                     {QStringLiteral("TipoNomina"), nominas::Literal(tipo)},
                                                     {QStringLiteral("Linea"), QString::number(linea)},
                                                     {QStringLiteral("NumeroConcepto"), QStringLiteral("1")},
                                                     {QStringLiteral("Descripcion"), nominas::Literal(descripcion)},
                                                     {QStringLiteral("Importe"), QString::fromLatin1(importe)}},
                                            mas));
    }

    TfNOMILNOM *Abrir()
    {
        // Deleting the earlier form lets a case open it several times, but a pointer kept from a
        // previous call is then dangling. A deleted form also leaves the application's list of
        // children, so it is not freed twice.
        delete forma;
        forma = new TfNOMILNOM(QCoreApplication::instance());
        return forma;
    }

    // Selects exactly these kinds and the dates.
    void Seleccion(const QStringList &tipos, const char *desde, const char *hasta)
    {
        // Goes through the whole list and sets each item on or off, so an earlier selection does
        // not remain. The texts must match exactly; a kind that is not in the list is passed over
        // without an error.
        for (int i = 0; i < forma->TipoNomina->count(); ++i)
            forma->TipoNomina->item(i)->setSelected(tipos.contains(forma->TipoNomina->item(i)->text()));
        forma->DesdeFecha->setText(QString::fromLatin1(desde));
        forma->HastaFecha->setText(QString::fromLatin1(hasta));
    }

    // The engine's tables filled as a run fills them, without printing: numbers with two
    // decimals, nulls and zero amounts empty.
    struct Tablas
    {
        QStringList cabeceras, lineas;
    };
    Tablas Generar(const QString &columnasCabecera, const QString &columnasLinea)
    {
        // The engine and its tables end with this function, which is why the rows are copied to
        // strings before returning.
        TfGENELIMP motor(QCoreApplication::instance());
        // Both tables must exist before the data step, which writes into them.
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor.Temporal, TfNOMILNOM::ScriptTemporal(), -1));
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor.LTemporal, TfNOMILNOM::ScriptLTemporal(), -1));
        // Atrasos has its own data step and takes precedence: if it is selected together with
        // other kinds, the payslip step does not run.
        if (forma->TipoSeleccionado(QStringLiteral("Atrasos"))) forma->GenerarDatosAtrasos(motor);
        else forma->GenerarDatosNominas(motor);
        // Puts the lines in a fixed order, whatever order they were inserted in, so the expected
        // lists can be compared one by one.
        motor.LTemporal->SetIndexFieldNames(
            QStringLiteral("CampoClasificacion;CodigoOperario;Ano;Mes;TipoNomina;ConceptoSalarial;Linea"));
        Tablas t;
        const auto leer = [](TKRMTable *tabla, const QString &columnas, QStringList &filas) {
            for (tabla->First(); !tabla->Eof(); tabla->Next()) {
                QStringList valores;
                for (const QString &c : columnas.split(u',')) {
                    // The column list is cut at commas and trimmed, so "Ano, Mes" works. A float
                    // of 1234.5 is written with two decimals and a 0 leaves an empty place between
                    // bars, but 0.004 is not 0 and shows as zero with decimals. An integer 0 is
                    // still written.
                    const TField *f = tabla->FieldByName(c.trimmed());
                    // Null and zero amounts both print nothing.
                    if (f->IsNull() || (f->DataType() == TFieldType::ftFloat && f->AsFloat() == 0)) valores << QString();
                    else if (f->DataType() == TFieldType::ftFloat) valores << FormatFloat(QStringLiteral("0.00"), f->AsFloat());
                    else valores << f->AsString();
                }
                filas << valores.join(u'|');
            }
        };
        leer(motor.Temporal, columnasCabecera, t.cabeceras);
        if (!columnasLinea.isEmpty()) leer(motor.LTemporal, columnasLinea, t.lineas);
        return t;
    }

    // Null until Abrir is called.
    TfNOMILNOM *forma = nullptr;
};
