<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Allvol</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>MUS</source>
        <translation>MUS</translation>
    </message>
    <message>
        <source>MIC</source>
        <translation>MIC</translation>
    </message>
    <message>
        <source>EFF</source>
        <translation>EFF</translation>
    </message>
</context>
<context>
    <name>ConnectWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>connect</source>
        <translation>connect</translation>
    </message>
</context>
<context>
    <name>MicrophoneEQDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microphone</translation>
    </message>
</context>
<context>
    <name>MusicEQDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
</context>
<context>
    <name>QLabel</name>
    <message>
        <source>Not 
Connect</source>
        <translation>Not 
Connect</translation>
    </message>
    <message>
        <source>ON  </source>
        <translation>ON  </translation>
    </message>
</context>
<context>
    <name>SaveToDevicesDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>请输入你要保存的位置 1--8</source>
        <translation>Please enter the location you want to save 1-8</translation>
    </message>
</context>
<context>
    <name>Title</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Sonvera V1.0.0.3</source>
        <translation>Sonvera V1.0.0.3</translation>
    </message>
</context>
</TS>
