/*
 * Builds a fake sysfs Fibre Channel tree for tests inside a scratch directory. The constructor
 * creates the three class directories. addHost writes a host's fc_host and scsi_host attribute
 * files below its PCI device directory, then links those directories and any remote ports into the
 * class directories. removeHost drops only the class links. Every file goes through writeFile,
 * which creates the parent directories and throws when the write fails.
 */
#include "FcHostTree.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace FcHbaTesting {

namespace {

// The counter file names in the statistics record's order. The position i of a name sets its
// default content, i + 1.
const char* const counterFiles[] = {
    "seconds_since_last_reset", "tx_frames",          "tx_words",
    "rx_frames",                "rx_words",           "lip_count",
    "nos_count",                "error_frames",       "dumped_frames",
    "link_failure_count",       "loss_of_sync_count", "loss_of_signal_count",
    "prim_seq_protocol_err_count", "invalid_tx_word_count", "invalid_crc_count",
};

}  // namespace

FcHostTree::FcHostTree() : _directory("qdt-fc")
{
    // The class directories exist even before any host is added, so a tree without hosts lists an
    // empty fc_host class instead of a missing one.
    fs::create_directories(root() + "/sys/class/fc_host");
    fs::create_directories(root() + "/sys/class/scsi_host");
    fs::create_directories(root() + "/sys/class/fc_remote_ports");
}

void FcHostTree::writeFile(const std::string& relative, const std::string& content)
{
    // relative has no leading "/", for example "sys/class/fc_host/host3/speed".
    const fs::path file = root() + "/" + relative;
    fs::create_directories(file.parent_path());
    // Binary mode writes the text byte for byte, including the trailing "\n".
    std::ofstream out(file, std::ios::binary);
    out << content;
    // A single check after the write catches both a failed open and a failed write.
    if (!out)
        throw std::runtime_error("write " + file.string());
}

void FcHostTree::addHost(const FcHost& host)
{
    // For example, number 3 with the default function gives fcHost
    // "sys/devices/pci0000:00/0000:06:00.0/host3/fc_host/host3".
    const std::string name = "host" + std::to_string(host.number);
    const std::string device = "sys/devices/pci0000:00/" + host.pciFunction + "/" + name;
    const std::string fcHost = device + "/fc_host/" + name;
    const std::string scsiHost = device + "/scsi_host/" + name;
    // An empty value writes no file, which is how a test models an attribute the driver does not
    // show. Written values end in a newline, as the kernel's do.
    auto write = [&](const std::string& directory, const char* file, const std::string& value) {
        if (!value.empty())
            writeFile(directory + "/" + file, value + "\n");
    };
    write(fcHost, "node_name", host.nodeName);
    write(fcHost, "port_name", host.portName);
    write(fcHost, "port_id", host.portId);
    write(fcHost, "port_type", host.portType);
    write(fcHost, "port_state", host.portState);
    write(fcHost, "speed", host.speed);
    write(fcHost, "supported_speeds", host.supportedSpeeds);
    write(fcHost, "maxframe_size", host.maxFrameSize);
    write(fcHost, "fabric_name", host.fabricName);
    write(fcHost, "symbolic_name", host.symbolicName);
    write(fcHost, "supported_classes", host.supportedClasses);
    write(fcHost, "supported_fc4s", host.supportedFc4s);
    write(fcHost, "active_fc4s", host.activeFc4s);
    write(fcHost, "manufacturer", host.manufacturer);
    write(fcHost, "serial_number", host.serialNumber);
    write(fcHost, "model", host.model);
    write(fcHost, "model_description", host.modelDescription);
    write(fcHost, "hardware_version", host.hardwareVersion);
    write(fcHost, "driver_version", host.driverVersion);
    write(fcHost, "firmware_version", host.firmwareVersion);
    write(fcHost, "optionrom_version", host.optionRomVersion);
    if (host.statistics) {
        for (size_t i = 0; i < std::size(counterFiles); ++i) {
            auto given = host.statisticValues.find(counterFiles[i]);
            char value[32];
            // The default counter in hex: tx_frames (i = 1) reads "0x2", and invalid_crc_count (i
            // = 14) reads "0xf".
            std::snprintf(value, sizeof value, "0x%zx", i + 1);
            write(fcHost + "/statistics", counterFiles[i], given != host.statisticValues.end() ? given->second : value);
        }
    }
    // The scsi_host directory is created even when no file will be written into it, so the class
    // link made below has a target.
    fs::create_directories(root() + "/" + scsiHost);
    write(scsiHost, "proc_name", host.driver);
    for (const auto& [file, value] : host.scsiHostFiles)
        write(scsiHost, file.c_str(), value);
    // For example, host 3's first remote port is linked as "rport-3:0-0", relative to
    // sys/class/fc_remote_ports.
    for (unsigned i = 0; i < host.remotePorts; ++i)
        fs::create_directory_symlink("../../devices/pci0000:00/" + host.pciFunction + "/" + name + "/rport-" +
                                         std::to_string(host.number) + ":0-" + std::to_string(i),
                                     root() + "/sys/class/fc_remote_ports/rport-" + std::to_string(host.number) +
                                         ":0-" + std::to_string(i));
    // substr(4) drops the leading "sys/", so the link resolves from sys/class/fc_host back into
    // sys/devices. The links are made after the files, and creating one throws if a link of that
    // name already exists, so adding the same host number twice throws.
    fs::create_directory_symlink("../../" + fcHost.substr(4), root() + "/sys/class/fc_host/" + name);
    fs::create_directory_symlink("../../" + scsiHost.substr(4), root() + "/sys/class/scsi_host/" + name);
}

void FcHostTree::removeHost(unsigned number)
{
    const std::string name = "host" + std::to_string(number);
    // fs::remove deletes the link and not its target, and it returns false without throwing for a
    // host that was never added.
    fs::remove(root() + "/sys/class/fc_host/" + name);
    fs::remove(root() + "/sys/class/scsi_host/" + name);
}

}  // namespace FcHbaTesting
