#pragma once
// The base of the program's own exception classes. Each carries the complete message text that
// the action the user started shows.
#include <QString>
#include <exception>
#include <string>

namespace zembrix {

class EProgramError : public std::exception {
public:
    explicit EProgramError(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// The message of any exception, for the error box of the action that caught it.
inline QString ExceptionMessage(const std::exception& e) {
    if (const auto* own = dynamic_cast<const EProgramError*>(&e))
        return own->Message();
    return QString::fromUtf8(e.what());
}

} // namespace zembrix
