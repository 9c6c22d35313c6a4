#pragma once
// Sales invoices and book entries with the object store, the accounting parameters and a
// temporary folder of their own, for the LROE request builders. Every case runs on both
// engines.
#include "ModeloFiscalPrueba.h"

#include "fiscal/BATUSEND.h"
#include "fiscal/CFACMODX.h"

#include "accounting/Contmodu.h"
#include "genew/modulo/GeneinicValores.h"

#include "tests/fiscal/bindings/ValidacionEsquemaPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

// The request as it is sent: its root prepared by the Batuz sender.
inline QString Preparada(const QString &xml)
{
    return TMDEnvioBatuz().PrepararXMLLROE(xml);
}

// The values of the element in the XML text, in order.
inline QStringList Valores(const QString &xml, const QString &elemento)
{
    QStringList r;
    const QRegularExpression re(u'<' + elemento + QStringLiteral(">([^<]*)</") + elemento + u'>');
    for (auto it = re.globalMatch(xml); it.hasNext();) r << it.next().captured(1);
    return r;
}

class LROEPrueba : public ModeloFiscal
{
protected:
    QStringList TablasAdicionales() const override { return ModeloFiscal::TablasAdicionales() << QStringLiteral("BLOBTAB") << QStringLiteral("PARACONT"); }

    void SetUp() override
    {
        ModeloFiscal::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO PARACONT (IdRegistro, RegimenIva) VALUES (1, 'IVA Normal Trimestral')"));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET CodigoEpigrafe = '6591'"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (1, 'O''Brien')"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        ASSERT_TRUE(temporal.isValid());
        carpetaAnterior = CarpetaTemporal;
        CarpetaTemporal = temporal.path();
        MDContabilidad = new TMDContabilidad(QCoreApplication::instance());
        MDContabilidad->ModuloDatosCreate(MDContabilidad);
    }

    void TearDown() override
    {
        delete MDContabilidad;
        MDContabilidad = nullptr;
        CarpetaTemporal = carpetaAnterior;
        fiscal::MetodosExtImplementados.clear();
        MDCFacturaExt = nullptr;
        ModeloFiscal::TearDown();
    }

    // Stores the text as the record's object of the kind.
    void Guardar(const QString &tabla, const QString &clave, const QString &objeto, const QString &texto)
    {
        const QString ruta = temporal.filePath(QStringLiteral("guardar.xml"));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        f.close();
        ASSERT_TRUE(ModuloDatos->SetArchivoEnBLOBTAB(tabla, clave, objeto, QStringLiteral("XML"), ruta, QString(), QString()));
        QFile::remove(ruta);
    }

    // Sets "Campo = valor, …" on the accounting parameters.
    void ParametrosContables(const QString &asignaciones)
    {
        Ejecutar(QStringLiteral("UPDATE PARACONT SET ") + asignaciones);
        TModuloDatos::RefrescarTabla(MDContabilidad->Parametros);
    }

    // Files left in the temporary folder.
    QStringList Restos() const { return QDir(temporal.path()).entryList(QDir::Files); }

    QTemporaryDir temporal;
    QString carpetaAnterior;
    QString documentos, relacion;
};

