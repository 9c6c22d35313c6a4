// The delivery notes' exchange file from the entry form: one header row with the marker "0"
// after the key and one row per line, observations crossing on one row and coming back as
// lines, a filter on the notes respected, and a file read back into an empty book posting its
// lines with their stock movements.
#include "FactalbaPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class IntercambioAlbaranes : public LineasAlbaran
{
protected:
    void SetUp() override
    {
        LineasAlbaran::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, CaracterSeparadorASCII, CaracterSeparadorCRLF) VALUES (1, '|', '~')"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET Observaciones = 'Entregar por la tarde\r\nMuelle 2' "
                                "WHERE NumeroAlbaran = 7"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoMoneda, Cambio) VALUES "
                                "(9, '2026-11-03', 6, 1, 1)"));
        Abrir();
        Agregar(1, QStringLiteral("A"), 3);
        Agregar(2, QStringLiteral("B"), 2.5);
        if (EnEdicion(forma->Table2)) forma->Table2->Cancel();
        dialogos.clear();
    }
    void TearDown() override
    {
        TModuloDatos::VisorDetalle() = nullptr;
        TOpenDialog::AlEjecutar() = nullptr;
        TSaveDialog::AlEjecutar() = nullptr;
        LineasAlbaran::TearDown();
    }
    QStringList Exportar()
    {
        TSaveDialog::AlEjecutar() = [this](TSaveDialog &d) {
            d.SetFileName(archivo);
            return true;
        };
        respuestas = {QStringLiteral("NO")};
        forma->pbExportar->Click();
        QFile a(archivo);
        if (!a.open(QIODevice::ReadOnly)) return {};
        QStringList filas = QString::fromLatin1(a.readAll()).split(QStringLiteral("\r\n"));
        if (!filas.isEmpty() && filas.last().isEmpty()) filas.removeLast();
        return filas;
    }
    void Importar()
    {
        TOpenDialog::AlEjecutar() = [this](TOpenDialog &d) {
            d.SetFileName(archivo);
            return true;
        };
        TModuloDatos::VisorDetalle() = [this](const QString &titulo, const QString &texto) { vistos << titulo + u'|' + texto; };
        respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("SI")};
        forma->pbImportar->Click();
    }
    QTemporaryDir dir;
    QString archivo = dir.filePath(QStringLiteral("ALBARAN.TXT"));
    QStringList vistos;
};

TEST_F(IntercambioAlbaranes, FiltroCabeceraYLineas)
{
    forma->Table1->SetFilter(QStringLiteral("NumeroAlbaran = 7"));
    forma->Table1->SetFiltered(true);
    const QStringList filas = Exportar();
    forma->Table1->SetFiltered(false);
    ASSERT_EQ(filas.size(), 3) << filas.join(u'\n').toStdString();
    EXPECT_EQ(filas[0].split(u'|').value(1), QStringLiteral("0"));
    EXPECT_EQ(filas[0].split(u'|').size(), 79);
    EXPECT_TRUE(filas[0].contains(QStringLiteral("|Entregar por la tarde~Muelle 2|"))) << filas[0].toStdString();
    EXPECT_EQ(filas[1].split(u'|').value(1), QStringLiteral("1"));
    EXPECT_EQ(filas[2].split(u'|').value(1), QStringLiteral("2"));
    EXPECT_TRUE(filas[0].endsWith(u'|'));
}

TEST_F(IntercambioAlbaranes, SinFiltroTodasLasNotas)
{
    const QStringList filas = Exportar();
    ASSERT_EQ(filas.size(), 4) << filas.join(u'\n').toStdString();
    EXPECT_TRUE(filas[3].startsWith(QStringLiteral("9|0|")));
}

TEST_F(IntercambioAlbaranes, ImportacionEnLibroVacio)
{
    forma->Table1->SetFilter(QStringLiteral("NumeroAlbaran = 7"));
    forma->Table1->SetFiltered(true);
    ASSERT_EQ(Exportar().size(), 3);
    forma->Table1->SetFiltered(false);
    Ejecutar(QStringLiteral("DELETE FROM MOVIMTO"));
    Ejecutar(QStringLiteral("DELETE FROM LALBARAN"));
    Ejecutar(QStringLiteral("DELETE FROM ALBARAN"));
    TModuloDatos::RefrescarTabla(forma->Table1);
    TModuloDatos::RefrescarTabla(forma->Table2);
    dialogos.clear();
    Importar();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 7")), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea < 9000")), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Observaciones FROM ALBARAN WHERE NumeroAlbaran = 7")),
              QStringLiteral("Entregar por la tarde\r\nMuelle 2"));
    EXPECT_EQ(Movimientos(1), QStringLiteral("SV|3"));
    EXPECT_EQ(Movimientos(2), QStringLiteral("SV|2,5"));
}

TEST_F(IntercambioAlbaranes, FilaCortaSeListaYNoSeGuarda)
{
    forma->Table1->SetFilter(QStringLiteral("NumeroAlbaran = 7"));
    forma->Table1->SetFiltered(true);
    QStringList filas = Exportar();
    forma->Table1->SetFiltered(false);
    ASSERT_EQ(filas.size(), 3);
    filas[2] = filas[2].section(u'|', 0, 5) + u'|';
    {
        QFile a(archivo);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly | QIODevice::Truncate));
        a.write(filas.join(QStringLiteral("\r\n")).toLatin1());
    }
    Ejecutar(QStringLiteral("DELETE FROM MOVIMTO"));
    Ejecutar(QStringLiteral("DELETE FROM LALBARAN"));
    Ejecutar(QStringLiteral("DELETE FROM ALBARAN"));
    TModuloDatos::RefrescarTabla(forma->Table1);
    TModuloDatos::RefrescarTabla(forma->Table2);
    Importar();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea = 2")), 0);
    EXPECT_FALSE(vistos.isEmpty() && dialogos.isEmpty());
}

TEST_F(IntercambioAlbaranes, UnValorConElSeparadorNoDejaFichero)
{
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET Nombre = 'Hierros | Sur' WHERE NumeroAlbaran = 9"));
    TModuloDatos::RefrescarTabla(forma->Table1);
    dialogos.clear();
    EXPECT_TRUE(Exportar().isEmpty());
    EXPECT_FALSE(QFile::exists(archivo));
    // The question on the definition lines, then the reason.
    EXPECT_GE(dialogos.size(), 2) << dialogos.join(u'\n').toStdString();
}

} // namespace
