// A second-generation design program's application with nothing in it but
// an event that throws: its box's text goes to standard output, and when
// the program carries on after the box it says so and ends with code 0.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <iostream>
#include <stdexcept>

#include "designmodule/ui/module_application.h"
#include "framecalc/kernel/message_box.h"

namespace {

class TThrowingObject : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("Uszkodzony blok danych");
    return QObject::event(e);
  }
};

// Posted by the box: the event loop reaches it only when it goes on after
// the event that threw.
class TCarryOn : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    std::cout << "carried on" << std::endl;
    QCoreApplication::exit(0);
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  designmodule::TTimbdesApplication app(argc, argv);
  TThrowingObject thrower;
  TCarryOn carryOn;
  framecalc::kernel::SetMessageBoxPresenter([&carryOn](const std::string&, const std::string& text, unsigned) {
    std::cout << "box: " << text << std::endl;
    QCoreApplication::postEvent(&carryOn, new QEvent(QEvent::User));
    return framecalc::kernel::kIdOk;
  });
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
  return app.exec();
}
