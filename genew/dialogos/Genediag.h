#pragma once
// TfGENEDIAG: the host of the installation diagnosis, never shown. DiagnosticoInstalacionOK
// checks one topic ("Configuracion", "RegistroDLL" or "MotorBaseDatos") as far as the
// personal switches (OpcionesDiagnostico) allow, shows the anomalies it finds in the detail
// viewer titled "Diagnóstico de la Instalación" and answers true when there was nothing to
// report. The registry topics check the registry store and run only on a Windows platform
// text; elsewhere they have nothing to check. The kernel reaches the host through its dialog
// entry point (InstalarDiagnosticoInstalacion).
#include "platform/ui/Form.h"

#include <QString>

#include <functional>

struct TDialogosNucleo;
namespace Ui {
class TfGENEDIAG;
}

class TfGENEDIAG : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEDIAG(QObject *Owner = nullptr);
    ~TfGENEDIAG() override;

    // The platform text read as PlataformaBase and Plataforma; DescribirVersionWindows when
    // the host is created.
    QString VersionWindows;

    bool DiagnosticoInstalacionOK(const QString &Opciones);

    // The value check: empty, or one anomaly text.
    QString ComprobarValorRegistro(const QString &Clave, const QString &NombreValor, const QString &Tipo,
                                   const QString &ValorEsperado);
    // The key check: empty when the key can be read, else the key and " no se encuentra en el
    // registro".
    QString ComprobarClaveRegistro(const QString &Clave);
    // The value write: true when written.
    bool EscribirValorRegistro(const QString &Clave, const QString &NombreValor, const QString &Tipo,
                               const QString &Valor);

    // The repair question, a plain message box asked even in silent runs ("Confirmar", Yes
    // and No, No by default): true for Yes. Replaced by tests.
    static std::function<bool(const QString &Texto)> &PreguntaReparacion();

    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);

private:
    QString Plataforma() const;
    QString PlataformaBase() const;
    // GenediagRegistro.cpp: the registry part of a topic and its repair.
    QString DiagnosticoConfiguracion();
    QString DiagnosticoRegistroDLL(bool &FaltaCAPICOM, bool &FaltaDorvantixnet);
    void RepararConfiguracion();
    void RepararRegistroDLL(bool FaltaCAPICOM, bool FaltaDorvantixnet);
    // GenediagMotorBaseDatos.cpp: the database engine's part and the engine its heading names.
    QString DiagnosticoMotorBaseDatos();
    static QString MotorDiagnosticado();

    Ui::TfGENEDIAG *ui;
};

// Sets the kernel's entry point: a host for one topic, run and freed.
void InstalarDiagnosticoInstalacion(TDialogosNucleo &Dialogos);
