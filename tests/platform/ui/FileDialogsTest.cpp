// The file choice components: their filter text turned into Qt's name filters, the dialog
// prepared from the component and the choice read back, and the unattended answer.
#include "ControlesPrueba.h"

#include "platform/ui/FileDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileDialogs, FiltrosQt)
{
    struct Caso
    {
        const char *filtro;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"Archivos de Texto (*.TXT)|*.TXT|Todos los Archivos (*.*)|*.*",
         {QStringLiteral("Archivos de Texto (*.TXT)"), QStringLiteral("Todos los Archivos (*.*)")}},
        // Several patterns of one pair; the description does not show them.
        {"Hojas|*.XLS;*.XLSX|Textos y CSV (*.TXT;*.CSV)|*.TXT;*.CSV",
         {QStringLiteral("Hojas (*.XLS *.XLSX)"), QStringLiteral("Textos y CSV (*.TXT *.CSV)")}},
        // The brackets of a description that are not its patterns stay in it.
        {"Datos (antiguos)|*.DAT", {QStringLiteral("Datos (antiguos) (*.DAT)")}},
        // A pair without pattern, a last description without its pattern, nothing at all.
        {"Nada||PDF|*.pdf|Suelto", {QStringLiteral("PDF (*.pdf)")}},
        {"|*.XML", {QStringLiteral("(*.XML)")}},
        {"", {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TCommonFileDialog::FiltrosQt(QString::fromUtf8(c.filtro)), c.esperado) << c.filtro;
}

TEST(FileDialogs, DialogoPreparadoYEleccionLeida)
{
    ASSERT_TRUE(AplicacionUI());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile(dir.filePath(QStringLiteral("NOTAS.TXT"))).open(QIODevice::WriteOnly);

    TOpenDialog abrir;
    abrir.SetTitle(QStringLiteral("Abrir Archivo"));
    abrir.SetFilter(QStringLiteral("Archivos de Texto (*.TXT)|*.TXT|Todos los Archivos (*.*)|*.*"));
    abrir.SetFilterIndex(2);
    abrir.SetInitialDir(dir.path());
    abrir.SetFileName(QStringLiteral("NOTAS.TXT"));
    QFileDialog d;
    abrir.PrepararDialogo(d);
    EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Abrir Archivo"));
    EXPECT_EQ(d.nameFilters().size(), 2);
    EXPECT_EQ(d.selectedNameFilter(), QStringLiteral("Todos los Archivos (*.*)"));
    EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());

    d.selectNameFilter(QStringLiteral("Archivos de Texto (*.TXT)"));
    d.selectFile(dir.filePath(QStringLiteral("NOTAS.TXT")));
    abrir.RecogerEleccion(d);
    EXPECT_EQ(abrir.FilterIndex(), 1);
    EXPECT_EQ(QFileInfo(abrir.FileName()).canonicalFilePath(),
              QFileInfo(dir.filePath(QStringLiteral("NOTAS.TXT"))).canonicalFilePath());

    TSaveDialog guardar;
    guardar.SetDefaultExt(QStringLiteral("TXT"));
    guardar.SetFilterIndex(9); // out of range: the first filter
    guardar.SetFilter(QStringLiteral("Archivos de Texto (*.TXT)|*.TXT|Todos los Archivos (*.*)|*.*"));
    QFileDialog g;
    guardar.PrepararDialogo(g);
    EXPECT_EQ(g.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(g.defaultSuffix(), QStringLiteral("TXT"));
    EXPECT_EQ(g.selectedNameFilter(), QStringLiteral("Archivos de Texto (*.TXT)"));
}

TEST(FileDialogs, RespuestaDesatendida)
{
    TOpenDialog::AlEjecutar() = [](TOpenDialog &d) {
        d.SetFileName(QStringLiteral("/tmp/elegido.txt"));
        return true;
    };
    TOpenDialog abrir;
    EXPECT_TRUE(abrir.Execute());
    EXPECT_EQ(abrir.FileName(), QStringLiteral("/tmp/elegido.txt"));
    TOpenDialog::AlEjecutar() = nullptr;

    TSaveDialog::AlEjecutar() = [](TSaveDialog &d) {
        d.SetFileName(QStringLiteral("no cuenta"));
        return false;
    };
    TSaveDialog guardar;
    guardar.SetFileName(QStringLiteral("antes.txt"));
    EXPECT_FALSE(guardar.Execute());
    TSaveDialog::AlEjecutar() = nullptr;
}

} // namespace
