// The application object: Qt's application carrying the program's version data.
#pragma once

#include <QApplication>
#include <QString>

#include <memory>

class Varimond;

namespace varimond
{
std::unique_ptr<Varimond> NewAppInstance(int &argc, char **argv);
}

class Varimond final : public QApplication
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Varimond)

public:
    // The release stage of StageCode.
    enum Stage { Development = 0, Alpha = 1, Beta = 2, Final = 3 };

    // Qt's construction is the whole Constructor: the object adds no state of its own.
    Varimond(int &argc, char **argv);
    ~Varimond() override;

    int MajorVersion() const { return majorVersion_; }
    int MinorVersion() const { return minorVersion_; }
    int BugVersion() const { return bugVersion_; }
    int NonReleaseVersion() const { return nonReleaseVersion_; }
    int StageCode() const { return stageCode_; }
    QString LongVersion() const { return longVersion_; }
    QString ShortVersion() const { return shortVersion_; }
    QString PackageInfo() const { return packageInfo_; }

    // The application events this class handles: none. Menu commands belong to the windows.
    static bool IsEventImplemented(const QString &eventName);

    // Every event goes through here, so an exception that escapes a handler is reported in a
    // message box that names it, and the program goes on.
    bool notify(QObject *receiver, QEvent *event) override;

private:
    // Only start-up sets the version data.
    friend std::unique_ptr<Varimond> varimond::NewAppInstance(int &argc, char **argv);

    int majorVersion_ = 0;
    int minorVersion_ = 0;
    int bugVersion_ = 0;
    int nonReleaseVersion_ = 0;
    int stageCode_ = Development;
    QString longVersion_;
    QString shortVersion_;
    QString packageInfo_;
};
