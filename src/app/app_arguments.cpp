/*
 * Reads the command line with QCommandLineParser into the files to open and an optional screenshot
 * path. When help, version or a parse error ends the run, it returns only an exit status instead.
 */
#include "app/app_arguments.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <iostream>

namespace tessarin {

TParsedArguments ParseAppArguments(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription("Tessarin packs pictures into one texture atlas for games.");
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption screenshot("screenshot", "Render the main window with the files opened into a PNG and exit.",
                                      "PATH");
  parser.addOption(screenshot);
  parser.addPositionalArgument("FILE", "Image files, folders of images and project files (.tsp) to open.", "[FILE...]");
  // An unknown option, or --screenshot without its PATH, fails here and yields exit status 1 with
  // no arguments.
  if (!parser.parse(arguments)) {
    std::cerr << parser.errorText().toStdString() << "\n";
    return {std::nullopt, 1};
  }
  if (parser.isSet("help")) {
    std::cout << parser.helpText().toStdString();
    return {std::nullopt, 0};
  }
  if (parser.isSet("version")) {
    std::cout << QCoreApplication::applicationName().toStdString() << " "
              << QCoreApplication::applicationVersion().toStdString() << "\n";
    return {std::nullopt, 0};
  }
  TAppArguments result;
  for (const QString& file : parser.positionalArguments()) result.files.push_back(file.toStdString());
  // The screenshot path is empty when --screenshot is not given.
  result.screenshotPath = parser.value(screenshot).toStdString();
  return {result, 0};
}

}  // namespace tessarin
