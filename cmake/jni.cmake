# The JDK the Android-facing parts build against: its JNI headers (jni.h and the
# platform's jni_md.h) as the interface target kestov_jni, and javac / java for the
# Java test host. Only headers are used: the client's shared library is loaded
# into a running virtual machine and links no libjvm.
find_package(Java REQUIRED COMPONENTS Development Runtime)
get_filename_component(kestov_javac_real ${Java_JAVAC_EXECUTABLE} REALPATH)
get_filename_component(kestov_jdk_home ${kestov_javac_real} DIRECTORY)
get_filename_component(kestov_jdk_home ${kestov_jdk_home} DIRECTORY)
find_path(KESTOV_JNI_INCLUDE jni.h HINTS ${kestov_jdk_home}/include NO_DEFAULT_PATH)
find_path(KESTOV_JNI_MD_INCLUDE jni_md.h HINTS ${kestov_jdk_home}/include/linux NO_DEFAULT_PATH)
if(NOT KESTOV_JNI_INCLUDE OR NOT KESTOV_JNI_MD_INCLUDE)
  message(FATAL_ERROR "jni.h not found under ${kestov_jdk_home} (scripts/deps.sh installs openjdk-17-jdk-headless)")
endif()
add_library(kestov_jni INTERFACE)
target_include_directories(kestov_jni SYSTEM INTERFACE ${KESTOV_JNI_INCLUDE} ${KESTOV_JNI_MD_INCLUDE})

# The client's static libraries end up in the shared library the host loads.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
