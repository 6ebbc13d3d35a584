// The Load Data run's services carried out over Qt Widgets.
#pragma once

#include "engine/run/run_services.h"

#include <QPointer>
#include <QWidget>

namespace varimond
{

class QtRunServices final : public RunServices
{
public:
    // Message boxes and the open dialog are modal over dialogParent (which may be null).
    explicit QtRunServices(QWidget *dialogParent);

    void showMessage(const std::string &text) override;
    std::string platformLineEnd() const override;
    std::optional<ChosenFile> chooseFile(const FileType &type) override;
    std::unique_ptr<ByteSource> openFile(const ChosenFile &file) override;
    DateTimeText now() const override;

    // The open dialog's filter for a file type: "text/plain (*.txt *.dat)".
    static QString fileFilter(const FileType &type);

private:
    QPointer<QWidget> dialogParent_;
};

} // namespace varimond
