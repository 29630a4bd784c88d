#pragma once
#include <cstdint>
#include <map>
#include <string>

// The base of every object that does a unit of work once per pass.
class Executable {
 public:
  virtual ~Executable() = default;
  virtual void execute() = 0;
  // Hands back what the object spawned.
  virtual void cleanup() {}
  virtual void onPropertyChanged(const char* name, uint32_t value) {
    (void)name;
    (void)value;
  }

  uint32_t getProperty(const char* name) const;
  void setProperty(const char* name, uint32_t value);

 private:
  std::map<std::string, uint32_t, std::less<>> properties;
};
